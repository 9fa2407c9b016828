/*
 * Checks that a slider's value, its fill bar and its change events stay in step, whether the value
 * is set from code or dragged with the pointer. The fixture records each reported value, so a test
 * can compare the whole sequence and catch missing or repeated events. Drags go through the real
 * input path, so they depend on where the bar lies on the canvas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

using testing::UIFixture;

struct SliderFixture : UIFixture {
    // Members are initialised in the order declared, and slider and fill both need bar, so it has
    // to stay first.
    GameObject& bar = Element("Bar", {540, 960}, {800, 40});
    Slider& slider = bar.AddComponent<Slider>();
    UIRect& fill = *Element("Fill", {0, 0}, {0, 0}, &bar).GetComponent<UIRect>();
    std::vector<float> changes;

    SliderFixture() {
        bar.AddComponent<UIImage>();
        slider.fillRect = &fill;
        slider.onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
};

TEST(SliderValue, ClampsToTheRangeAndReportsOnlyChanges) {
    SliderFixture f;
    f.slider.SetRange(10.0F, 20.0F);
    // Fitting the value into the new range may itself raise an event; only the calls below should
    // count.
    f.changes.clear();
    struct Row {
        float set;
        float value;
    };
    for (const Row r : {Row{15.0F, 15.0F}, Row{25.0F, 20.0F}, Row{-3.0F, 10.0F}, Row{12.5F, 12.5F}}) {
        f.slider.SetValue(r.set);
        EXPECT_FLOAT_EQ(f.slider.value(), r.value) << r.set;
    }
    f.slider.SetValue(12.5F);  // unchanged: no event
    EXPECT_EQ(f.changes, (std::vector<float>{15.0F, 20.0F, 10.0F, 12.5F}));
    // (12.5 - 10) / (20 - 10) = 0.25, and the fill's right anchor follows the same fraction.
    EXPECT_FLOAT_EQ(f.slider.normalizedValue(), 0.25F);
    EXPECT_FLOAT_EQ(f.fill.anchorMax.x, 0.25F);
}

TEST(SliderValue, WithoutNotifyAndWholeNumbers) {
    SliderFixture f;
    f.slider.SetRange(0.0F, 10.0F);
    f.slider.wholeNumbers = true;
    f.changes.clear();
    // 3.6 is rounded to 4, and the rounding must not raise an event either.
    f.slider.SetValueWithoutNotify(3.6F);
    EXPECT_FLOAT_EQ(f.slider.value(), 4.0F);
    EXPECT_TRUE(f.changes.empty());
}

TEST(SliderValue, ReversedRangeIsSwappedAndTheValueReclamped) {
    SliderFixture f;
    f.slider.SetRange(0.0F, 100.0F);
    f.slider.SetValue(80.0F);
    // The ends are swapped to 5 and 50, and the old value of 80 is then cut to the new maximum.
    f.slider.SetRange(50.0F, 5.0F);
    EXPECT_FLOAT_EQ(f.slider.minValue(), 5.0F);
    EXPECT_FLOAT_EQ(f.slider.maxValue(), 50.0F);
    EXPECT_FLOAT_EQ(f.slider.value(), 50.0F);
}

TEST(SliderValue, DragFollowsThePointerAcrossTheBar) {
    SliderFixture f;
    // The bar spans x 140 … 940 on the canvas.
    f.Press({340, 960});
    // (340 - 140) / 800 = 0.25, and the move to 740 gives 600 / 800 = 0.75.
    EXPECT_FLOAT_EQ(f.slider.value(), 0.25F);
    f.Move({740, 960});
    EXPECT_FLOAT_EQ(f.slider.value(), 0.75F);
    f.Move({2000, 1500});  // far off the bar: clamped at the end
    EXPECT_FLOAT_EQ(f.slider.value(), 1.0F);
    f.Release({2000, 1500});
    f.Move({140, 960});  // not held any more
    EXPECT_FLOAT_EQ(f.slider.value(), 1.0F);
    // The release at the far end repeats 1.0 and the later move is not a drag, so neither adds an
    // entry.
    EXPECT_EQ(f.changes, (std::vector<float>{0.25F, 0.75F, 1.0F}));
}

TEST(SliderValue, NotInteractableIgnoresDrags) {
    SliderFixture f;
    f.slider.interactable = false;
    f.Press({740, 960});
    EXPECT_FLOAT_EQ(f.slider.value(), 0.0F);
}

}  // namespace
}  // namespace engine
